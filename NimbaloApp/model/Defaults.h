#pragma once
// The user's settings of the application, kept as JSON in
// $XDG_CONFIG_HOME/Kestrune/Trevanta.json (else ~/.config/...), so numbers
// and Booleans read back with their own types. Use on the interface thread.
#include <QByteArray>
#include <QProperty>
#include <QSettings>
#include <QVariant>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

class Defaults {
public:
    // The settings file of this user.
    static std::filesystem::path standardFile();
    // The settings of the running application (the standard file).
    static Defaults& shared();

    explicit Defaults(const std::filesystem::path& file);
    ~Defaults();

    // The stored value, or none.
    std::optional<QVariant> object(const std::string& key) const;
    // A stored Boolean; anything else (nothing, a text, a number) is true.
    bool boolOrTrue(const std::string& key) const;
    // A stored array whose every element is a text; else none.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    // A stored dictionary whose every value is data; else none.
    std::optional<std::map<std::string, QByteArray>> dataDictionary(const std::string& key) const;

    void set(const std::string& key, const QVariant& value);
    void remove(const std::string& key);
    // Writes pending changes to the file.
    void sync();

    // `changed` runs after each change of `key` made through this object
    // (every window shares one), for as long as the returned handle is held.
    std::shared_ptr<void> watch(const std::string& key, std::function<void()> changed);

private:
    void touched(const std::string& key);

    std::unique_ptr<QSettings> settings_;
    // One counter per watched key, raised by each real change.
    std::map<std::string, std::shared_ptr<QProperty<quint64>>> changes_;
};

}  // namespace nimbalo
