// Places line elements on addressable detection loops the way a designer's tool does (the factory makes
// each element under its line, then the line places it with every check), first in a system of 8 loops,
// then in one of 64, and prints the time per added element at both sizes and their ratio. Adding an
// element must not cost time that grows with the number of elements in the whole system, so the ratio
// stays near 1.
//
// Each loop holds as many elements as the catalogue lets one loop hold, up to 250: the main chain, and
// every 25th element of it starts a branch of four detectors.
#include "benchsupport.h"

#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QCoreApplication>
#include <QVector>

#include <algorithm>
#include <cstdio>

using BenchSupport::addNew;
using ComponentsData::ComponentType;
using Hardware::AbstractComponent;
using Hardware::DLPort;
using Hardware::LineElement;

namespace {

constexpr int WANTED_PER_LOOP = 250;
constexpr int BRANCH_EVERY = 25;
constexpr int BRANCH_LENGTH = 4;
namespace Parts = ComponentsData::Parts;
namespace Symbols = ComponentsData::Symbols;

constexpr ComponentType::Symbol SYSTEM = Symbols::System::Sys9900;
const ComponentType NODE(Parts::Node, Symbols::Node::Standard);
const ComponentType LOOP_MODULE(Parts::Module, Symbols::Module::Qhe2);
const ComponentType DETECTOR(Parts::LineElement, Symbols::LineElement::XekDor4046);

struct System
{
    QSharedPointer<AbstractComponent> root;
    QVector<DLPort*> loops;
};

// A system with nodes of loop modules until it has loops addressable loop lines.
System makeSystem(int loops)
{
    System made;
    made.root = BenchSupport::makeSystem(SYSTEM);
    AbstractComponent* system = made.root.data();
    AbstractComponent* node = nullptr;
    int modulesInNode = 0;
    while (made.loops.size() < loops) {
        if (!node || modulesInNode == 4) {
            node = addNew(system, NODE);
            modulesInNode = 0;
            if (!node) {
                break;
            }
        }
        AbstractComponent* module = addNew(node, LOOP_MODULE);
        ++modulesInNode;
        if (!module) {
            break;
        }
        for (const auto& child : module->getSortedSubcomponents()) {
            auto* line = dynamic_cast<DLPort*>(child.data());
            if (line && made.loops.size() < loops) {
                line->modifyComponentMode(DLPort::LOOP_TYPE_MODE, DLPort::LOOP, QVariant());
                // The largest line current setting: a full loop of detectors draws more than the default
                // allows.
                line->modifyComponentMode(DLPort::CURRENT_MODE, ComponentsData::Properties::LineCurrent800mA,
                                          QVariant());
                made.loops.append(line);
            }
        }
    }
    return made;
}

// Places one new detector after previous (the port for the first), as a branch when branch is set.
LineElement* place(DLPort* line, AbstractComponent* previous, bool branch, int* refused)
{
    Hardware::ExecutionStatus status;
    auto* element =
        dynamic_cast<LineElement*>(Hardware::SystemFactory::addNewComponent(&status, DETECTOR, line));
    if (!element) {
        ++*refused;
        return nullptr;
    }
    ComponentsData::ComponentPosition position;
    position.insertParam(DLPort::PREVIOUS_ID, previous->getKorvanId());
    if (branch) {
        position.insertParam(DLPort::BRANCH_FLAG, true);
    }
    status = line->addSubcomponentToDetectionLinePort(SYSTEM, element, position, false, false, true);
    if (!status.isSuccess()) {
        if (*refused == 0) {
            std::fprintf(stderr, "refused: %s\n", qPrintable(status.toString()));
        }
        ++*refused;
        line->uninstallSubcomponent_Task(element, false, false);
        return nullptr;
    }
    return element;
}

// Fills every loop with perLoop elements; the processor seconds spent placing them.
double fill(const System& system, int perLoop, int* placed, int* refused)
{
    return BenchSupport::secondsOf([&]() {
        for (DLPort* line : system.loops) {
            AbstractComponent* last = line;
            int onLine = 0;
            while (onLine < perLoop) {
                LineElement* element = place(line, last, false, refused);
                if (!element) {
                    break;
                }
                ++onLine;
                last = element;
                if (onLine % BRANCH_EVERY == 1 && onLine + BRANCH_LENGTH <= perLoop) {
                    AbstractComponent* branchEnd = element;
                    for (int b = 0; b < BRANCH_LENGTH && branchEnd; ++b) {
                        branchEnd = place(line, branchEnd, true, refused);
                        onLine += branchEnd ? 1 : 0;
                    }
                }
            }
            *placed += onLine;
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lineMax =
        DLPort::getMaxLineElements(SYSTEM, ComponentType(Parts::Port, DLPort::SYMBOL), DLPort::LOOP);
    const int perLoop = std::min(WANTED_PER_LOOP, lineMax);
    std::printf("elements per loop: %d (%d wanted, the catalogue's loop maximum is %d)\n", perLoop,
                WANTED_PER_LOOP, lineMax);
    double perElement[2] = {0.0, 0.0};
    const int sizes[2] = {8, 64};
    for (int i = 0; i < 2; ++i) {
        const System system = makeSystem(sizes[i]);
        int placed = 0;
        int refused = 0;
        const double seconds = fill(system, perLoop, &placed, &refused);
        perElement[i] = placed > 0 ? seconds / placed : 0.0;
        std::printf("%2d loops: %6d elements placed (%d refused) in %.3f s, %.1f us per element\n",
                    int(system.loops.size()), placed, refused, seconds, perElement[i] * 1e6);
    }
    const double ratio = perElement[0] > 0.0 ? perElement[1] / perElement[0] : 0.0;
    std::printf("per-element time, 64 loops against 8: %.2f (target below 1.5)\n", ratio);
    return ratio > 0.0 && ratio < 1.5 ? 0 : 1;
}
