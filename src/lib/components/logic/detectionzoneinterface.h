#pragma once

namespace Hardware {

class DetectionZone;
class DetectionZonesManager;

// The part of a component that can be a member of a detection zone: input ports, conventional line
// ports and addressable line elements. The component keeps its zone number and its number within the
// zone itself (as settings of its component mode); the zones manager is the only way it joins or leaves a
// zone.
class DetectionZoneInterface
{
public:
    virtual ~DetectionZoneInterface();

    // The zone number stored in the component: 0 when in no zone, negative when the component has no
    // zone setting at all.
    virtual int getDetectionZoneId() const = 0;
    // Moves the component to zone (0: out of every zone) through manager and stores the number when the
    // manager accepts it; false when it was refused.
    virtual bool setDetectionZoneId(DetectionZonesManager* manager, int zone) = 0;
    // The component's number within its zone.
    virtual int getNbrInZone() const = 0;
    // Takes number within zone (releasing the number held in oldZone) and stores it; false when it was
    // refused.
    virtual bool setNbrInZone(DetectionZonesManager* manager, int zone, int number, int oldZone) = 0;
    // Releases the component's number within zone.
    virtual void removeNbrInZone(DetectionZone* zone) = 0;

protected:
    DetectionZoneInterface() = default;
    DetectionZoneInterface(const DetectionZoneInterface&) = default;
    DetectionZoneInterface& operator=(const DetectionZoneInterface&) = default;
};

} // namespace Hardware
