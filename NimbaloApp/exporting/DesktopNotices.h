#pragma once
// Notices about finished exports on the desktop: a bubble from the desktop's
// notification service and a request for the user's attention, both only
// while the application is in the background. Interface thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "NimbaloApp/editing/exports/ExportServices.h"

namespace nimbalo {

// The desktop's notification service, as far as export notices use it.
class NoticePort {
public:
    virtual ~NoticePort() = default;
    // One new notice (never replacing an earlier one) with the default sound.
    virtual void show(const std::string& title, const std::string& body) = 0;
};

// The freedesktop notification service on the session bus. Where there is
// no bus or no service, a notice quietly goes nowhere.
class DbusNoticePort final : public NoticePort {
public:
    void show(const std::string& title, const std::string& body) override;
    static const char* const kService;
    static const char* const kPath;
};

class DesktopNotices final : public ExportNotices {
public:
    // `active`: whether the application is the one in front; `attention`
    // asks for the user's attention once.
    DesktopNotices(NoticePort& port, std::function<bool()> active, std::function<void()> attention);

    // The desktop service asks the user nothing beforehand.
    void prepare() override {}
    bool applicationActive() const override;
    void post(const std::string& title, const std::string& body) override;

private:
    NoticePort& port_;
    std::function<bool()> active_;
    std::function<void()> attention_;
};

}  // namespace nimbalo
