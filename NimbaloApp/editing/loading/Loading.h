#pragma once
// Putting a project or a movie into the window, opening files, and saving the project as a package.
namespace nimbalo {

class AppModel;

class Loading {
public:
    explicit Loading(AppModel& model);
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    AppModel& model_;
};

}  // namespace nimbalo
