#pragma once
// A control a window publishes: any code may use it, only the window decides
// which control it is.

template <class Control, class Window>
class Published {
public:
    Published() = default;
    Published(const Published&) = default;
    Published& operator=(const Published&) = delete;

    Control* get() const { return control_; }
    operator Control*() const { return control_; }
    Control* operator->() const { return control_; }
    Control& operator*() const { return *control_; }

private:
    friend Window;
    Published& operator=(Control* control)
    {
        control_ = control;
        return *this;
    }

    Control* control_ = nullptr;
};
