#include "NimbaloApp/model/FileAccess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>
#include <sys/stat.h>

namespace nimbalo::FileAccess {

namespace {

QJsonObject identity(const struct stat& st) {
    return QJsonObject{{"device", QString::number(quint64(st.st_dev))},
                       {"inode", QString::number(quint64(st.st_ino))},
                       {"size", QString::number(qint64(st.st_size))},
                       {"modified", QString::number(qint64(st.st_mtim.tv_sec)) + "." +
                                        QString::number(qint64(st.st_mtim.tv_nsec))}};
}

}  // namespace

bool sandboxed() { return qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID"); }

std::optional<std::map<std::string, QByteArray>> bookmarks(const std::vector<std::filesystem::path>& files) {
    if (!sandboxed()) return std::nullopt;
    std::map<std::string, QByteArray> out;
    for (const auto& file : files) {
        const std::string key = file.string();
        if (out.contains(key)) continue;
        if (auto mark = bookmark(file)) out.emplace(key, std::move(*mark));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<QByteArray> bookmark(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    QJsonObject o = identity(st);
    o.insert("path", QString::fromStdString(std::filesystem::absolute(file).string()));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<std::filesystem::path> resolve(const QByteArray& data) {
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    if (!doc.isObject()) return std::nullopt;
    QJsonObject o = doc.object();
    const QString path = o.take("path").toString();
    if (path.isEmpty()) return std::nullopt;
    struct stat st {};
    const std::filesystem::path file = path.toStdString();
    if (::stat(file.c_str(), &st) != 0 || identity(st) != o) return std::nullopt;
    return file;
}

std::map<std::string, std::filesystem::path> regain(const std::optional<std::map<std::string, QByteArray>>& bookmarks) {
    std::map<std::string, std::filesystem::path> out;
    if (!bookmarks) return out;
    for (const auto& [key, data] : *bookmarks) {
        const auto file = resolve(data);
        if (!file) continue;
        if (file->lexically_normal() != std::filesystem::path(key).lexically_normal()) out[key] = *file;
    }
    return out;
}

}  // namespace nimbalo::FileAccess
