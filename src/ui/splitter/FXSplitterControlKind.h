#pragma once

class QWidget;

// What a splitter needs to know of a control it may attach: its kind, mapped from its Qt class,
// and the guesses that the kind gives for its size limits and whether it grows with the bar.
class FXSplitterControlKind {
public:
    enum Kind {
        Other,
        Splitter,
        Line,
        ListBox,
        PopupMenu,
        TabPanel,
        PagePanel,
        GroupBox,
        CheckBox,
        TextField,
        StaticText,
        Rectangle,
        Canvas,
    };

    static Kind Of(const QWidget* control);

    // Containers whose children the splitter attaches with them.
    static bool CommonlyHasEmbeddedControls(const QWidget* control);
    static int SuggestMinSizeVisible(const QWidget* control, bool verticalBar);
    static int SuggestOffsetSize(const QWidget* control, bool verticalBar);
    // lockedAcross: the control keeps both of its window edges across the bar's axis.
    static bool SuggestShouldResize(const QWidget* control, bool verticalBar, bool lockedAcross);

private:
    static bool MultiLine(const QWidget* control);
    static bool HasScrollBar(const QWidget* control, bool horizontal);
};
