#include "NimbaloApp/inspector/DropDecision.h"

#include <QMimeData>

namespace nimbalo {

namespace DropDecision {

std::optional<QUrl> firstFile(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        if (url.isLocalFile()) return url;
    return std::nullopt;
}

bool carriesFiles(const QMimeData* data) { return data && data->hasUrls() && firstFile(data->urls()); }

bool drop(const QList<QUrl>& urls, const std::function<bool(const QUrl&)>& accepts) {
    const auto file = firstFile(urls);
    if (!file || !accepts) return false;
    return accepts(*file);
}

}  // namespace DropDecision

}  // namespace nimbalo
