#include "OstrelKit/project/PackagePlace.h"

#include <iterator>
#include <string>

#include <QString>

namespace ostrel::PackagePlace {

namespace fs = std::filesystem;

namespace {

bool isPackageName(const fs::path& part) {
    const QString name = QString::fromStdString(part.string());
    return name.endsWith(".kestrune", Qt::CaseInsensitive) || name.endsWith(".nimbalo", Qt::CaseInsensitive);
}

}  // namespace

std::optional<fs::path> enclosingPackage(const fs::path& path) {
    fs::path p = path.lexically_normal();
    if (!p.has_filename()) p = p.parent_path();  // named with a closing slash
    fs::path walked;
    for (auto part = p.begin(); part != p.end(); ++part) {
        walked /= *part;
        if (std::next(part) == p.end()) break;
        if (isPackageName(*part)) return walked;
    }
    return std::nullopt;
}

}  // namespace ostrel::PackagePlace
