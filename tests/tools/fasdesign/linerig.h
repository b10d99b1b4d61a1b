#pragma once

// A small design for the detection-line reports: system S1 with one node in a cabinet holding a power
// supply and a module rail that brings a loop module with its line ports. Elements are made by the factory
// under a line port and linked by the test as the line port links them, so each test states its own topology.

#include <components/hardware/mountingrail.h>
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/system/firealarmsystem.h>
#include <components/system/serialnumber.h>
#include <components/tree/executionstatus.h>
#include <components/tree/subcompsearch.h>
#include <components/tree/systemfactory.h>

#include <QSharedPointer>
#include <QVector>

#include <algorithm>

namespace LineRig {

using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::DLPort;
using Hardware::LineElement;

constexpr ComponentType::Symbol DETECTOR = 16208;   // optical smoke detector
constexpr ComponentType::Symbol CALL_POINT = 16432; // manual call point
constexpr ComponentType::Symbol SOUNDER = 15874;    // sounder, 12 mA in alarm

struct Design
{
    QSharedPointer<AbstractComponent> root;
    Hardware::FireAlarmSystem* system = nullptr;
    // The loop module's line ports by line number.
    QVector<DLPort*> lines;

    Design()
    {
        system = new Hardware::FireAlarmSystem(QString(), 8192, nullptr);
        root.reset(system);
        system->setRootKorvanId();
        system->setRootQsp(&root);
        system->setDefaultConfigurationVariant();
        system->systemSetUp(true, {}, nullptr);
        AbstractComponent* node = add(system, ComponentType(32, 4098));
        AbstractComponent* cabinet = add(node, ComponentType(48, 4112));
        add(cabinet, ComponentType(128, 4128)); // power supply
        auto* rail = dynamic_cast<Hardware::MountingRail*>(add(cabinet, ComponentType(80, 4144)));
        AbstractComponent* module = rail ? rail->getSlotContent(0) : nullptr;
        if (module) {
            for (AbstractComponent* port : module->getSubcomponents(112, Hardware::SubcompSearch())) {
                if (auto* line = dynamic_cast<DLPort*>(port)) {
                    lines.append(line);
                }
            }
        }
        std::sort(lines.begin(), lines.end(), [](const DLPort* a, const DLPort* b) {
            return a->getLogicalNumber() < b->getLogicalNumber();
        });
    }

    static AbstractComponent* add(AbstractComponent* parent, const ComponentType& type)
    {
        Hardware::ExecutionStatus status;
        return parent ? Hardware::SystemFactory::addNewComponent(&status, type, parent) : nullptr;
    }

    // An element of symbol under line (identifier: the line's + "." + segment) with the serial number
    // ending in serial.
    LineElement* element(DLPort* line, ComponentType::Symbol symbol, const QString& segment, int serial)
    {
        const QSharedPointer<AbstractComponent> made(
            Hardware::SystemFactory::create(ComponentType(176, symbol), nullptr));
        auto* element = dynamic_cast<LineElement*>(made.data());
        if (!element) {
            return nullptr;
        }
        element->setKorvanId(line->getKorvanId() + QLatin1Char('.') + segment);
        if (!line->addToSubcomponentTable(made)) {
            return nullptr;
        }
        element->setDefaultComponentMode(false, false);
        Hardware::ExecutionStatus status;
        return element->setSerialNumber(serialText(symbol, serial), &status, false, false) ? element
                                                                                           : nullptr;
    }

    // A valid serial number of a device of symbol made in the same batch, ending in serial.
    static QString serialText(ComponentType::Symbol symbol, int serial)
    {
        return Hardware::SerialNumber::getTwoFirstChars(symbol) + QStringLiteral("241A0") +
               QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0'));
    }
};

// Links element after west (the port or an element) with flag, numbered number at position.
inline void link(AbstractComponent* west, LineElement* element, AbstractComponent::Location flag, int number,
                 int position)
{
    element->setWestComponent(west);
    if (auto* port = dynamic_cast<DLPort*>(west)) {
        port->addWiredComponent(element);
    } else if (auto* previous = dynamic_cast<LineElement*>(west)) {
        previous->addEastComponent(element);
    }
    element->insertPositionParam(flag);
    element->setPositionParam(LineElement::LOCATION_POSITION, position);
    element->setLogicalNumber(number, nullptr);
}

} // namespace LineRig
