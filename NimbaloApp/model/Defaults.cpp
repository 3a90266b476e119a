#include "NimbaloApp/model/Defaults.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

namespace nimbalo {

namespace {

// Data has no JSON form of its own: it is kept as {"$data": base64}.
const QString kDataKey = QStringLiteral("$data");

QJsonValue toJsonValue(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QByteArray:
            return QJsonObject{{kDataKey, QString::fromLatin1(v.toByteArray().toBase64())}};
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            QJsonArray out;
            for (const QVariant& item : v.toList()) out.append(toJsonValue(item));
            return out;
        }
        case QMetaType::QVariantMap: {
            QJsonObject out;
            const QVariantMap map = v.toMap();
            for (auto it = map.begin(); it != map.end(); ++it) out.insert(it.key(), toJsonValue(it.value()));
            return out;
        }
        default: return QJsonValue::fromVariant(v);
    }
}

QVariant fromJsonValue(const QJsonValue& v) {
    if (v.isArray()) {
        QVariantList out;
        for (const QJsonValue& item : v.toArray()) out.append(fromJsonValue(item));
        return out;
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.size() == 1 && o.contains(kDataKey) && o.value(kDataKey).isString())
            return QByteArray::fromBase64(o.value(kDataKey).toString().toLatin1());
        QVariantMap out;
        for (auto it = o.begin(); it != o.end(); ++it) out.insert(it.key(), fromJsonValue(it.value()));
        return out;
    }
    return v.toVariant();
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) map.insert(it.key(), fromJsonValue(it.value()));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject o;
    for (auto it = map.begin(); it != map.end(); ++it) o.insert(it.key(), toJsonValue(it.value()));
    return device.write(QJsonDocument(o).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

QString qkey(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

std::filesystem::path Defaults::standardFile() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (!config.isEmpty() && config.startsWith('/')) {
        base = config.toStdString();
    } else {
        base = std::filesystem::path(qgetenv("HOME").toStdString()) / ".config";
    }
    return base / "Kestrune" / "Trevanta.json";
}

Defaults& Defaults::shared() {
    static Defaults defaults(standardFile());
    return defaults;
}

Defaults::Defaults(const std::filesystem::path& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file.string()), jsonFormat())) {
    settings_->setFallbacksEnabled(false);
}

Defaults::~Defaults() { settings_->sync(); }

std::optional<QVariant> Defaults::object(const std::string& key) const {
    if (!settings_->contains(qkey(key))) return std::nullopt;
    return settings_->value(qkey(key));
}

bool Defaults::boolOrTrue(const std::string& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::Bool) return true;
    return v->toBool();
}

std::optional<std::vector<std::string>> Defaults::stringArray(const std::string& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QVariantList) return std::nullopt;
    std::vector<std::string> out;
    for (const QVariant& item : v->toList()) {
        if (item.typeId() != QMetaType::QString) return std::nullopt;
        out.push_back(item.toString().toStdString());
    }
    return out;
}

std::optional<std::map<std::string, QByteArray>> Defaults::dataDictionary(const std::string& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QVariantMap) return std::nullopt;
    std::map<std::string, QByteArray> out;
    const QVariantMap map = v->toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value().typeId() != QMetaType::QByteArray) return std::nullopt;
        out[it.key().toStdString()] = it.value().toByteArray();
    }
    return out;
}

void Defaults::set(const std::string& key, const QVariant& value) {
    const bool same = settings_->contains(qkey(key)) && settings_->value(qkey(key)) == value;
    settings_->setValue(qkey(key), value);
    if (!same) touched(key);
}

void Defaults::remove(const std::string& key) {
    const bool had = settings_->contains(qkey(key));
    settings_->remove(qkey(key));
    if (had) touched(key);
}

std::shared_ptr<void> Defaults::watch(const std::string& key, std::function<void()> changed) {
    auto& counter = changes_[key];
    if (!counter) counter = std::make_shared<QProperty<quint64>>(0);
    // The handle keeps its counter alive, so it may outlive this object.
    struct Handle {
        std::shared_ptr<QProperty<quint64>> counter;
        QPropertyNotifier notifier;
    };
    auto handle = std::make_shared<Handle>();
    handle->counter = counter;
    handle->notifier = counter->addNotifier(std::move(changed));
    return handle;
}

void Defaults::touched(const std::string& key) {
    const auto it = changes_.find(key);
    if (it != changes_.end()) it->second->setValue(it->second->value() + 1);
}

void Defaults::sync() { settings_->sync(); }

}  // namespace nimbalo
