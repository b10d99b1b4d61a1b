// A program outside the project that uses the installed libraries: a system with a node and a detection
// loop, saved as a project document and loaded again.
#include <components/lines/dlport.h>
#include <components/lines/lineelement.h>
#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>
#include <components/tree/subcompsearch.h>
#include <components/tree/systemfactory.h>

#include <components/events/systeminterface.h>

#include <projectdocument.h>
#include <workdispatcher.h>

#include <environment.h>
#include <version.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using ComponentType = ComponentsData::ComponentType;

// Asks the factory for a component of type under parent. On failure it prints the type and the
// status text the factory filled in, then returns null, so each caller builds on the previous step
// only when it succeeded.
Hardware::AbstractComponent* add(Hardware::AbstractComponent* parent, const ComponentType& type)
{
    Hardware::ExecutionStatus status;
    Hardware::AbstractComponent* made = Hardware::SystemFactory::addNewComponent(&status, type, parent);
    if (!made) {
        std::printf("cannot add %s: %s\n", qPrintable(type.toString(true)), qPrintable(status.toString()));
    }
    return made;
}

// The first addressable line below component, depth first.
Hardware::DLPort* findLine(Hardware::AbstractComponent* component)
{
    // A component that is itself a DLPort is returned before its children are searched.
    if (auto* line = dynamic_cast<Hardware::DLPort*>(component)) {
        return line;
    }
    for (const auto& child : component->getAllSubcomponents()) {
        if (Hardware::DLPort* line = findLine(child.data())) {
            return line;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Project::WorkDispatcher dispatcher;
    // The dispatcher is registered on the singleton for the whole run and cleared again before
    // main returns, while dispatcher still exists.
    Hardware::SystemInterface::instance()->setWorkDispatcher(&dispatcher);

    auto* system = new Hardware::FireAlarmSystem(QString(), 8192, nullptr);
    // root owns the system, and setRootQsp hands the system a pointer to that owner.
    QSharedPointer<Hardware::AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);

    // A node, a module rail that brings its loop module, and two detectors on the module's first line.
    Hardware::AbstractComponent* node = add(system, ComponentType(32, 4098));
    // Each level is added only when the level above was made, so one failure leaves everything
    // below null and the loop never runs.
    Hardware::AbstractComponent* cabinet = node ? add(node, ComponentType(48, 4112)) : nullptr;
    Hardware::AbstractComponent* rail = cabinet ? add(cabinet, ComponentType(80, 4144)) : nullptr;
    Hardware::DLPort* line = rail ? findLine(rail) : nullptr;
    int placed = 0;
    // The loop places at most two elements and stops at the first element the factory cannot make.
    for (int i = 0; line && i < 2; ++i) {
        auto* element = dynamic_cast<Hardware::LineElement*>(
            add(line, ComponentType(Hardware::LineElement::PART, 16208)));
        if (!element) {
            break;
        }
        ComponentsData::ComponentPosition position;
        // A new element follows the line's last element when that element is a different one;
        // otherwise, as for the first element, the line's own identifier is the previous ID.
        auto* previous = dynamic_cast<Hardware::LineElement*>(line->getLastLineElement(line->getLoopType()));
        if (previous && previous != element) {
            previous->getParamsToAddNextElement(&position);
        } else {
            position.insertParam(Hardware::DLPort::PREVIOUS_ID, line->getKorvanId());
        }
        const ComponentsData::ComponentFamily family = system->getComponentType().getFamily();
        // placed counts only the elements the line accepted.
        if (line->addSubcomponentToDetectionLinePort(family, element, position, false, false, true)
                .isSuccess()) {
            ++placed;
        }
    }

    // The temporary directory and the saved file are removed when dir goes out of scope at the end
    // of main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("consumer.json"));
    const Project::ProjectDocument document;
    const bool saved = document.save(*system, path, Project::ProjectDocument::Json).isSuccess();
    QSharedPointer<Hardware::AbstractComponent> loaded;
    // Loading is tried only after a successful save.
    const bool read = saved && document.load(path, &loaded).isSuccess();
    Hardware::DLPort* loadedLine = read ? findLine(loaded.data()) : nullptr;
    // -1 marks that no line was found in the loaded tree, so the exit code below becomes 1.
    const int elements =
        loadedLine
            ? loadedLine->getSubcomponents(Hardware::LineElement::PART, Hardware::SubcompSearch()).size()
            : -1;

    const Version v(1, 2);
    const bool translator = !Environment::instance()->loadTranslator(QStringLiteral("pl_PL")).isNull();
    std::printf("version %s, pl_PL translator %s, %d elements placed, saved %s, loaded %d elements\n",
                qPrintable(v.toString()), translator ? "loaded" : "missing", placed, saved ? "yes" : "no",
                elements);
    Hardware::SystemInterface::instance()->setWorkDispatcher(nullptr);
    // The program exits with 0 only when the translator loaded, both elements were placed and both
    // came back after loading.
    return translator && placed == 2 && elements == 2 ? 0 : 1;
}
