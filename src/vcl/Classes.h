#pragma once

// The roots of the class library: objects, named components, and the two event signatures the
// program's handlers use.

#include <functional>
#include <string>
#include <string_view>

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Which buttons and modifier keys were down during a pointer event.
struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TComponent : public TObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

private:
    std::string name_;
};

} // namespace vcl
