#pragma once
// Recording a simulator, a phone or a window into a movie the window then opens.
namespace nimbalo {

class AppModel;

class Recording {
public:
    explicit Recording(AppModel& model);
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
