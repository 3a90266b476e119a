#pragma once
// What a drop zone does with a drop: only file URLs count; a drop without
// any is refused, otherwise the caller's `accepts` hears the first file alone
// and its answer is the drop's.
#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

class QMimeData;

namespace nimbalo {

namespace DropDecision {

// The first local file among `urls`.
std::optional<QUrl> firstFile(const QList<QUrl>& urls);
// Whether a drag carries at least one file.
bool carriesFiles(const QMimeData* data);
// Hands the first file to `accepts` (once); false when there is none.
bool drop(const QList<QUrl>& urls, const std::function<bool(const QUrl&)>& accepts);

}  // namespace DropDecision

}  // namespace nimbalo
