#include "OstrelKit/media/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

#include <cerrno>
#include <string>
#include <string_view>

namespace ostrel::PictureFile {

Status<SafeFs::Error> save(const QImage& image, const std::filesystem::path& file, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality))
        return fail(SafeFs::Error{EINVAL, "Couldn't save \u201C" + file.filename().string() + "\u201D: the picture " +
                                              "couldn't be made into a " + std::string(format) + " file."});
    return SafeFs::writeAtomic(file, std::string_view(bytes.constData(), size_t(bytes.size())));
}

}  // namespace ostrel::PictureFile
