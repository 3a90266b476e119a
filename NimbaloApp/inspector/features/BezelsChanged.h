#pragma once
// The application-wide word that device frames were added or removed: the
// frames settings page posts it, every frame picker on screen listens and
// reloads its list. Interface thread only.
#include <functional>
#include <map>
#include <memory>

namespace nimbalo {

class BezelsChanged {
public:
    // The notification's name, as other processes and logs know it.
    static constexpr const char* kName = "KestruneBezelsChanged";

    static BezelsChanged& shared();

    // Calls `heard` after each post until the returned handle goes.
    std::shared_ptr<void> listen(std::function<void()> heard);
    void post();

private:
    std::shared_ptr<std::map<int, std::function<void()>>> listeners_ =
        std::make_shared<std::map<int, std::function<void()>>>();
    int next_ = 0;
};

}  // namespace nimbalo
