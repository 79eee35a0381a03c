#pragma once

#include <QImage>
#include <optional>
#include <span>

namespace vcl {

// A built-in picture: its PNG bytes, decoded when it is first painted or asked for, so that the
// pictures of windows nobody has opened yet cost nothing at start-up.
class TPicture {
public:
    explicit TPicture(std::span<const unsigned char> png) : png_(png) {}
    const QImage& Image() const;

private:
    std::span<const unsigned char> png_;
    mutable std::optional<QImage> image_;
};

} // namespace vcl
