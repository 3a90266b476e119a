#pragma once
// The system alert sound of a refused edit, as the window provides it.
namespace nimbalo {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

}  // namespace nimbalo
