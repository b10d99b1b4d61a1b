#pragma once

namespace Hardware {

class AbstractComponent;

// Collects, while one project is read, the references that can only be resolved once the whole project
// exists. This base holds the root it was created for; the deferred records and their resolution are
// added by the project loader.
class DeserializationHelper
{
public:
    explicit DeserializationHelper(AbstractComponent* root = nullptr)
        : m_root(root)
    {
    }
    virtual ~DeserializationHelper();
    DeserializationHelper(const DeserializationHelper&) = delete;
    DeserializationHelper& operator=(const DeserializationHelper&) = delete;

    // The root being read (not owned; the project registry drops the helper with its root).
    AbstractComponent* getRoot() const { return m_root; }

private:
    AbstractComponent* m_root;
};

} // namespace Hardware
