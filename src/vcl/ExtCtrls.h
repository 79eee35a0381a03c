#pragma once

// Pictures and frames.

#include "Controls.h"

#include <memory>
#include <string_view>

namespace vcl {

// Draws its picture at the picture's own size from the top-left corner, never stretched; the parts
// the picture leaves uncovered or transparent show the window colour.
class TImage : public TGraphicControl {
public:
    explicit TImage(TForm& parent);
    ~TImage() override;

    void SetPicture(std::shared_ptr<const TPicture> picture);
    const TPicture* Picture() const { return picture_.get(); }
    void Paint(TCanvas& canvas) const override;

private:
    std::shared_ptr<const TPicture> picture_;
};

enum class TBevelShape { bsBox, bsFrame };
using enum TBevelShape;
enum class TBevelStyle { bsLowered, bsRaised };
using enum TBevelStyle;

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TForm& parent);

    void SetShape(TBevelShape shape, TBevelStyle style);
    void Paint(TCanvas& canvas) const override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace vcl
