#pragma once
// The user's settings of the application, kept as JSON in
// $XDG_CONFIG_HOME/Kestrune/Trevanta.json (else ~/.config/...), so numbers
// and Booleans read back with their own types. Use on the interface thread.
#include <QByteArray>
#include <QSettings>
#include <QVariant>
#include <filesystem>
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

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace nimbalo
