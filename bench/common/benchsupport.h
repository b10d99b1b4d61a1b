#pragma once

// Shared by the benchmark programs: the processor time of the calling thread, and a system and its
// components made as a host makes them.

#include <components/system/firealarmsystem.h>
#include <components/tree/executionstatus.h>
#include <components/tree/systemfactory.h>

#include <QSharedPointer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace BenchSupport {

// Seconds of processor time of this thread: the figures hold on a machine that other work shares.
inline double secondsOf(const std::function<void()>& work)
{
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

// A new, set-up system of symbol, owned by the returned pointer.
inline QSharedPointer<Hardware::AbstractComponent> makeSystem(ComponentsData::ComponentType::Symbol symbol)
{
    auto* system = new Hardware::FireAlarmSystem(QString(), symbol, nullptr);
    QSharedPointer<Hardware::AbstractComponent> root(system);
    system->setRootKorvanId();
    system->setRootQsp(&root);
    system->setDefaultConfigurationVariant();
    system->systemSetUp(true, {}, nullptr);
    return root;
}

// A new component of type added below parent as a host adds one; null (reported) when it was refused.
inline Hardware::AbstractComponent* addNew(Hardware::AbstractComponent* parent,
                                           const ComponentsData::ComponentType& type)
{
    Hardware::ExecutionStatus status;
    Hardware::AbstractComponent* component = Hardware::SystemFactory::addNewComponent(&status, type, parent);
    if (!component) {
        std::fprintf(stderr, "%s not added: %s\n", qPrintable(type.toString(true)),
                     qPrintable(status.toString()));
    }
    return component;
}

} // namespace BenchSupport
