#include "OstrelKit/export/KeptPictures.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "OstrelBindings/EngineBuild.h"
#include "OstrelBindings/StyleFields.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel {

namespace {

// A kept file: this magic, the width and height, then the premultiplied
// ARGB rows compressed (zlib's own check finds a damaged file).
constexpr char kMagic[4] = {'T', 'K', 'P', '1'};
constexpr std::string_view kExtension = ".tkp";
constexpr int kLargestSide = 4096;

template <class T>
void add(QCryptographicHash& h, const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        const uint64_t n = value.size();
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        h.addData(QByteArrayView(value.data(), qsizetype(value.size())));
    } else {
        static_assert(std::is_trivially_copyable_v<T>);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
    }
}

// Drawn from nothing but this build's code: the phone body and the built-in frames.
bool drawnFromCode(const std::string& deviceModel) {
    return deviceModel.empty() || deviceModel.starts_with("frame:");
}

}  // namespace

KeptPictures KeptPictures::forThisBuild() {
    const auto folder = engineCacheFolder();
    if (!folder) return KeptPictures({}, {});
    return KeptPictures(*folder / "pictures", engineBuildId());
}

KeptPictures::KeptPictures(std::filesystem::path folder, std::string build, size_t most)
    : folder_(std::move(folder)), build_(std::move(build)), most_(most) {}

std::string KeptPictures::posterPrint(const QImage* poster) {
    if (!poster || poster->isNull()) return "placeholder";
    // As the renderer uploads it.
    const QImage screen = poster->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCryptographicHash h(QCryptographicHash::Blake2b_256);
    add(h, screen.width());
    add(h, screen.height());
    for (int y = 0; y < screen.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(screen.constScanLine(y)), qsizetype(screen.width()) * 4));
    return h.result().toHex().toStdString();
}

std::optional<std::string> KeptPictures::key(const Drawing& d, const std::string& posterPrint) const {
    if (folder_.empty() || build_.empty() || !drawnFromCode(d.style.deviceModel)) return std::nullopt;
    QCryptographicHash h(QCryptographicHash::Blake2b_256);
    add(h, std::string(kMagic, sizeof kMagic));
    add(h, build_);
    add(h, posterPrint);
    add(h, uint64_t(d.palette.size()));
    for (const Rgb& c : d.palette) add(h, c);
#define OSTREL_KEPT_FIELD(type, name, ...) add(h, d.style.name);
    OSTREL_STYLE_FIELDS(OSTREL_KEPT_FIELD, OSTREL_KEPT_FIELD)
#undef OSTREL_KEPT_FIELD
    add(h, d.width);
    add(h, d.height);
    add(h, d.preset);
    add(h, d.seconds);
    return h.result().toHex().toStdString();
}

std::optional<QImage> KeptPictures::find(const std::string& key) const {
    if (folder_.empty()) return std::nullopt;
    const std::filesystem::path file = folder_ / (key + std::string(kExtension));
    auto read = SafeFs::readAll(file, uint64_t(kLargestSide) * kLargestSide * 4 + 64);
    if (!read) return std::nullopt;
    const std::string& in = read.value();
    int32_t side[2] = {};
    if (in.size() < sizeof kMagic + sizeof side || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    std::memcpy(side, in.data() + sizeof kMagic, sizeof side);
    if (side[0] <= 0 || side[1] <= 0 || side[0] > kLargestSide || side[1] > kLargestSide) return std::nullopt;
    const size_t head = sizeof kMagic + sizeof side;
    const QByteArray rows = qUncompress(reinterpret_cast<const uchar*>(in.data() + head), qsizetype(in.size() - head));
    const qsizetype rowBytes = qsizetype(side[0]) * 4;
    if (rows.size() != rowBytes * side[1]) return std::nullopt;
    QImage picture(side[0], side[1], QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return std::nullopt;
    for (int y = 0; y < side[1]; ++y) std::memcpy(picture.scanLine(y), rows.constData() + y * rowBytes, size_t(rowBytes));
    // Found again: the newest to go.
    std::error_code ec;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    return picture;
}

void KeptPictures::keep(const std::string& key, const QImage& picture) const {
    if (folder_.empty() || picture.isNull() || picture.width() > kLargestSide || picture.height() > kLargestSide)
        return;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype rowBytes = qsizetype(argb.width()) * 4;
    QByteArray rows(rowBytes * argb.height(), Qt::Uninitialized);
    for (int y = 0; y < argb.height(); ++y) std::memcpy(rows.data() + y * rowBytes, argb.constScanLine(y), size_t(rowBytes));
    const QByteArray packed = qCompress(rows, 1);
    const int32_t side[2] = {argb.width(), argb.height()};
    std::string out(kMagic, sizeof kMagic);
    out.append(reinterpret_cast<const char*>(side), sizeof side);
    out.append(packed.constData(), size_t(packed.size()));
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !SafeFs::writeAtomic(folder_ / (key + std::string(kExtension)), out)) return;

    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != kExtension) continue;
        std::error_code timeError;
        const auto when = it->last_write_time(timeError);
        if (!timeError) kept.emplace_back(when, it->path());
    }
    if (kept.size() <= most_) return;
    std::sort(kept.begin(), kept.end());
    for (size_t i = 0; i + most_ < kept.size(); ++i) std::filesystem::remove(kept[i].second, ec);
}

}  // namespace ostrel
