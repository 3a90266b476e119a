// The export feature's ports and the export settings of the last export,
// kept in the user's settings and shared by every window that opens later.
#include "NimbaloApp/editing/exports/Exports.h"

#include <cmath>

#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

namespace {

// Frame rates above this are no setting the window makes; a stored one is ignored.
constexpr int64_t kHighestRate = 240;

// A stored integer: a number as it is (a fraction cut off), a text that is a
// whole integer as that integer, anything else (a number too large for one
// among them) 0.
int64_t integerReading(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!(std::fabs(d) < 9.0e18)) return 0;
        return int64_t(std::trunc(d));
    }
    case QMetaType::QString: {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    default: return 0;
    }
}

// A stored Boolean: a number other than 0, or a text saying yes, true or a
// non-zero integer, is true.
bool booleanReading(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong() != 0;
    case QMetaType::Double: return v.toDouble() != 0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed().toLower();
        if (t == "yes" || t == "true") return true;
        return integerReading(v) != 0;
    }
    default: return false;
    }
}

// A stored frame rate: an integer reading from 1 to kHighestRate, else none.
std::optional<int64_t> rateReading(const std::optional<QVariant>& v) {
    if (!v) return std::nullopt;
    const int64_t rate = integerReading(*v);
    if (rate < 1 || rate > kHighestRate) return std::nullopt;
    return rate;
}

template <class E>
std::optional<E> rawReading(const std::optional<QVariant>& v) {
    if (!v || v->typeId() != QMetaType::QString) return std::nullopt;
    return ostrel::fromRawValue<E>(v->toString().toStdString());
}

}  // namespace

Exports::Exports(AppModel& model, Loading& loading) : model_(model), loading_(loading) {
    // A window made without settings of its own keeps them where the exports do.
    model_.setSettingsFallback([this] { return services_.settings; });
    model_.onFieldWritten([this](ModelField field, const void*) {
        if (field == ModelField::aspect && ostrel::isAppStore(model_.aspect())) followAppStore();
    });
    exportWatch_ = bindableExportState().addNotifier([this] {
        model_.transport().setExporting(std::holds_alternative<ExportState::Running>(exportState().value));
    });
}

Exports::~Exports() { model_.setSettingsFallback({}); }

void Exports::missingPorts(std::vector<std::string>& out) const {
    if (!services_.pasteboard) out.emplace_back("exportServices.pasteboard");
    if (!services_.notices) out.emplace_back("exportServices.notices");
}

void Exports::followAppStore() {
    setCodec(ostrel::OutputCodec::h264);
    setFps(30);
    setTenBit(false);
}

void Exports::loadExportSettings() {
    const Defaults* store = model_.settingsStore();
    if (!store) return;
    const Defaults& d = *store;
    if (const auto c = rawReading<ostrel::OutputCodec>(d.object("export.codec"))) setCodec(*c);
    if (const auto q = rawReading<ostrel::OutputPreset>(d.object("export.quality"))) setQuality(*q);
    // Rates and widths no export runs at (0 or less, a rate above kHighestRate) are kept out.
    if (const auto v = rateReading(d.object("export.fps"))) setFps(*v);
    if (const auto k = rawReading<ostrel::OutputKind>(d.object("export.kind"))) setOutputKind(*k);
    const auto tenBitValue = d.object("export.tenBit");
    setTenBit(tenBitValue && booleanReading(*tenBitValue));
    if (const auto v = rateReading(d.object("export.gifFPS"))) setGifFPS(*v);
    if (const auto v = d.object("export.gifWidth"); v && integerReading(*v) > 0) setGifWidth(integerReading(*v));
    if (const auto batch = d.stringArray("export.batch"); batch && !batch->empty())
        setBatchPresets(TextSet(batch->begin(), batch->end()));
    const auto mode = d.object("export.batchMode");
    setExportMode(mode && booleanReading(*mode) ? ExportMode::batch : ExportMode::single);
    if (ostrel::isAppStore(model_.aspect())) followAppStore();
}

void Exports::saveExportSettings() {
    auto text = [](auto value) { return QVariant(QString::fromUtf8(std::string(ostrel::rawValue(value)))); };
    writeSetting("export.codec", text(codec()));
    writeSetting("export.quality", text(quality()));
    writeSetting("export.fps", QVariant(qlonglong(fps())));
    writeSetting("export.kind", text(outputKind()));
    writeSetting("export.tenBit", QVariant(tenBit()));
    writeSetting("export.gifFPS", QVariant(qlonglong(gifFPS())));
    writeSetting("export.gifWidth", QVariant(qlonglong(gifWidth())));
    QVariantList batch;
    for (const auto& id : batchPresets()) batch.append(QString::fromStdString(id));
    writeSetting("export.batch", QVariant(batch));
    writeSetting("export.batchMode", QVariant(exportMode() == ExportMode::batch));
}

void Exports::writeSetting(const std::string& key, const QVariant& value) {
    if (Defaults* store = model_.settingsStore()) store->set(key, value);
}

// A movie's file name follows its codec; a ProRes movie is a QuickTime file.
void Exports::codecWritten() {
    const auto url = exportURL();
    if (!url) return;
    const std::string needed = std::string(".") + std::string(ostrel::fileExtension(codec()));
    if (url->extension().string() == needed) return;
    Path renamed = *url;
    renamed.replace_extension(needed);
    setExportURL(renamed);
}

void Exports::outputKindWritten() { setExportURL(std::nullopt); }

}  // namespace nimbalo
