#pragma once
// Screenshots of widget tests, saved as PNG into the build folder's shots/
// (beside the tests/ folder holding the test program), to be looked at.
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path shotsFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    auto folder = (ec ? std::filesystem::current_path() : exe.parent_path().parent_path()) / "shots";
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Lays the widget out at its current size, paints it offscreen and writes
// shots/<name>; answers the file written (empty when it could not be). A
// template, so that this shared folder needs no widget header.
template <class Widget>
std::filesystem::path saveShot(Widget& widget, const std::string& name) {
    widget.ensurePolished();
    if (!widget.isVisible()) widget.show();
    const QImage picture = widget.grab().toImage();
    const auto file = shotsFolder() / name;
    return picture.save(QString::fromStdString(file.string()), "PNG") ? file : std::filesystem::path{};
}
