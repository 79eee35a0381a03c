#pragma once

// Labels, check boxes and memos.

#include "Controls.h"
#include "vcl/core/MemoStrings.h"

#include <memory>

namespace vcl {

namespace qt {
class TShapedCaption;
}

// Opaque in its window's colour, and sized to its caption whenever the caption or font changes.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TForm& parent);
    ~TLabel() override;
    void Paint(TCanvas& canvas) const override;

protected:
    void Changed() override;
    TRect Fitted() const override;

private:
    // The caption in glyphs, for its size and its paints.
    const std::unique_ptr<qt::TShapedCaption> shaped_;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TForm& parent);

    bool Checked() const;
    void SetChecked(bool checked);

    // Runs when the box is checked or cleared, by the pointer, the keyboard or the program.
    TNotifyEvent OnClick;

protected:
    void Changed() override;
};

enum class TAlignment { taLeftJustify, taCenter };
using enum TAlignment;
enum class TScrollStyle { ssNone, ssVertical };
using enum TScrollStyle;

struct TMemoOptions {
    TAlignment Alignment = taLeftJustify;
    TScrollStyle ScrollBars = ssNone;
    TBorderStyle BorderStyle = bsSingle;
    bool ReadOnly = false;
    bool WordWrap = true;
    // For a text that its window reads in full when it opens: the caret starts after it, so that
    // the focus does not read a line of it a second time.
    bool CaretAfterText = false;
};

// A multi-line text control whose line list holds the text in Windows-1251; the view shows its
// conversion. Appending scrolls the end into view and leaves the insertion point on the last line
// added; setting the whole text shows its beginning.
class TMemo : public TWinControl {
public:
    explicit TMemo(TForm& parent);
    ~TMemo() override;

    TMemoStrings& Lines() { return lines_; }
    const TMemoStrings& Lines() const { return lines_; }

    void SetOptions(const TMemoOptions& options);

protected:
    void Changed() override;

private:
    class TView;
    TMemoStrings lines_;
    std::unique_ptr<TView> view_;
};

} // namespace vcl
