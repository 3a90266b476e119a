#pragma once
// Access to files the user chose, kept across runs. This system has no
// sandbox: a bookmark is the file's path and identity (device, inode, size,
// modification time), and a sandboxed run is one that names a container in
// APP_SANDBOX_CONTAINER_ID.
#include <QByteArray>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo::FileAccess {

// The environment does not change while the application runs; tests change it.
bool sandboxed();

// Bookmarks of the files, keyed by each path's text as given (the first of
// equal texts wins); none outside a sandbox or when no file could be marked.
std::optional<std::map<std::string, QByteArray>> bookmarks(const std::vector<std::filesystem::path>& files);

// The bookmark of an existing file; none when the file cannot be read.
std::optional<QByteArray> bookmark(const std::filesystem::path& file);

// The file a bookmark names, when it is still there with the same identity.
std::optional<std::filesystem::path> resolve(const QByteArray& bookmark);

// Resolves each bookmark, in any run, sandboxed or not. There is no access
// grant to start on this system: a resolved file is simply readable.
// Resolves each bookmark; the result maps a key to the resolved file only
// where the two paths differ. Bookmarks that no longer resolve are skipped.
std::map<std::string, std::filesystem::path> regain(const std::optional<std::map<std::string, QByteArray>>& bookmarks);

}  // namespace nimbalo::FileAccess
