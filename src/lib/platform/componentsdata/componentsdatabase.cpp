/*
 * Reads the component catalogue once per process, on first use, and answers look-ups by type
 * against it. All state sits in one function-local Store guarded by its mutex, except the atomic
 * ready pointer, which is read without the lock. loadedCatalogue is the only way to the data: a
 * lock-free fast path, then a one-time load under the mutex that falls back to an empty catalogue.
 * The directory can be changed only until that load starts.
 */
#include "componentsdatabase.h"

#include "catalogueloader.h"
#include "cataloguelogging.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <atomic>
#include <memory>

namespace ComponentsData {

const char* const ComponentsDatabase::ENV_CATALOGUE_DIR = "COMPONENTS_CATALOGUE_DIR";

namespace {

// The process-wide catalogue: chosen directory, and the catalogue once it has been read.
struct Store
{
    QMutex mutex;
    QString directory;
    std::unique_ptr<Catalogue> catalogue;
    bool loaded = false;
    // Set once, before the load begins, and never reset: it makes setCatalogueDirectory refuse and
    // keeps a failed load from being retried.
    bool attempted = false;
    // The catalogue once it has been read: it is never replaced afterwards, so readers need no lock.
    std::atomic<const Catalogue*> ready{nullptr};
};

Store& store()
{
    // The value types held by the catalogue are registered first, so that the type registry outlives the
    // catalogue when the process ends and the catalogue's values are destroyed properly.
    static const bool registered = (ValueCodec::registerMetaTypes(), true);
    Q_UNUSED(registered)
    static Store s;
    return s;
}

// Chooses in order: an explicitly set non-empty directory, then a non-empty environment variable,
// then the loader's built-in directory, so setting an empty directory still lets the environment
// variable win. Both callers hold the mutex.
QString chosenDirectory(const Store& s)
{
    if (!s.directory.isEmpty()) {
        return s.directory;
    }
    const QString fromEnvironment = qEnvironmentVariable(ComponentsDatabase::ENV_CATALOGUE_DIR);
    return fromEnvironment.isEmpty() ? CatalogueLoader::builtInDirectory() : fromEnvironment;
}

const Catalogue& loadedCatalogue()
{
    Store& s = store();
    // The acquire load pairs with the release store below, so a thread that sees a non-null
    // pointer also sees the fully built catalogue.
    if (const Catalogue* ready = s.ready.load(std::memory_order_acquire)) {
        return *ready;
    }
    QMutexLocker lock(&s.mutex);
    // Checked again under the lock because another thread may have finished the load between the
    // fast path and taking the mutex.
    if (!s.attempted) {
        s.attempted = true;
        const QString directory = chosenDirectory(s);
        QString error;
        s.catalogue = CatalogueLoader::load(directory, &error);
        s.loaded = s.catalogue != nullptr;
        if (!s.loaded) {
            qCCritical(lcCatalogue).noquote() << "Catalogue not loaded:" << error;
            // An empty catalogue stands in so that callers always get a valid reference; loaded
            // stays false and look-ups in it find no records.
            s.catalogue = std::make_unique<Catalogue>();
        }
        s.ready.store(s.catalogue.get(), std::memory_order_release);
    }
    return *s.catalogue;
}

} // namespace

bool ComponentsDatabase::setCatalogueDirectory(const QString& directory)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    if (s.attempted) {
        qCWarning(lcCatalogue).noquote() << "Catalogue already loaded; directory not changed:" << directory;
        return false;
    }
    s.directory = directory;
    return true;
}

QString ComponentsDatabase::catalogueDirectory()
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    return chosenDirectory(s);
}

bool ComponentsDatabase::isLoaded()
{
    // Called for its side effect: without the load, loaded would still read false on first use
    // even when the catalogue is readable.
    loadedCatalogue();
    return store().loaded;
}

const Catalogue& ComponentsDatabase::catalogue()
{
    return loadedCatalogue();
}

const ComponentRecord* ComponentsDatabase::getComponentRecord(const ComponentType& type)
{
    return catalogue().record(type);
}

QVariant ComponentsDatabase::getFieldValue(const ComponentType& type, RecordField field)
{
    const ComponentRecord* record = getComponentRecord(type);
    return record ? record->getFieldValue(field) : QVariant();
}

const ComponentConfiguration* ComponentsDatabase::getDefaultConfiguration(const ComponentType& type)
{
    const ComponentRecord* record = getComponentRecord(type);
    return record ? record->getDefaultConfiguration() : nullptr;
}

const ComponentConfiguration* ComponentsDatabase::getConfigurationVariant(const ComponentType& type,
                                                                          const QString& confId)
{
    const ComponentRecord* record = getComponentRecord(type);
    return record ? record->getConfigurationVariant(confId) : nullptr;
}

const ModesField& ComponentsDatabase::getModesField(const ComponentType& type)
{
    // A static empty field gives unknown types a reference that outlives the call.
    static const ModesField none;
    const ComponentRecord* record = getComponentRecord(type);
    return record ? record->getModesField() : none;
}

QVector<const ComponentRecord*> ComponentsDatabase::getRecords(Part part)
{
    return catalogue().recordsOfPart(part);
}

ProtocolsField ComponentsDatabase::getProtocols(const ComponentType& type)
{
    const ComponentRecord* record = getComponentRecord(type);
    return record ? ProtocolsField(record->getProtocols()) : ProtocolsField();
}

QVector<ComponentsDatabase::ModeId> ComponentsDatabase::priceDependsOnModes(const ComponentType& type,
                                                                            ModeId modeId)
{
    // An absent record gives an invalid QVariant, which converts to an empty vector. Example: the
    // field holds {3, 7}; modeId 7 returns {3, 7}, modeId 5 returns an empty vector.
    const QVector<ModeId> modes =
        getFieldValue(type, ComponentRecord::PRICE_DEPENDS_ON_MODES).value<QVector<qint32>>();
    return modes.contains(modeId) ? modes : QVector<ModeId>();
}

bool ComponentsDatabase::containsPropertyDetail(const ComponentType& type, ModeId mode,
                                                ModePropertyId property, ModePropDetailId detail)
{
    const ModeRecord* record = getModesField(type).getMode(mode);
    const ModePropertyField* field = record ? record->getProperty(property) : nullptr;
    return field && field->containsDetail(detail);
}

QVector<QVector<ComponentsDatabase::Symbol>>
ComponentsDatabase::getPossibleContents(const ComponentType& type)
{
    const ComponentRecord* record = getComponentRecord(type);
    return record ? record->getPossibleContents() : QVector<QVector<Symbol>>();
}

} // namespace ComponentsData
