#pragma once
// Whether the toolkit has drawn a native widget (wxWindow::GetHandle()) since
// the watch began: the toolkit paints in its own frame cycle, not on request.

namespace platform {

class DrawWatch {
public:
    explicit DrawWatch(void* widget);
    ~DrawWatch();
    DrawWatch(const DrawWatch&) = delete;
    DrawWatch& operator=(const DrawWatch&) = delete;
    bool drawn() const { return drawn_; }

private:
    void* widget_;
    unsigned long handler_ = 0;
    bool drawn_ = false;
};

} // namespace platform
