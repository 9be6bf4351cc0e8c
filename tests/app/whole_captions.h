// Whether a window shows its texts whole, measured as the window draws them: each text in the
// font its control draws it in, against the room its control's style leaves it (a box's padding
// and border, a button's margins, a header section's padding). A user reads a caption cut at
// either end as another word, and an amount or a date cut short as another number.
#pragma once

#include <QColor>
#include <QSet>
#include <QStringList>
#include <optional>

class QMainWindow;
class QWidget;
class zGridGroup;

// Every text of the window's shown controls that does not fit its room, one line each naming
// the control, the text and the two widths (or heights): a label's text in its contents (a
// word-wrapped one by its wrapped height), a button's, tick box's and option button's caption,
// a box's and a choice's text and each entry of a choice against the list it drops, a frame's
// title, each heading of a grid (in two lines where the header wraps its headings) and the
// numbers, dates and amounts in the first rows a grid shows (a name or a description longer than
// its column ends in the grid's "…"; a number cut short reads as another).
QStringList cutCaptions(QWidget* window);

// Every text of the window's shown controls that stands out from its ground less than `least`
// (contrastRatio), measured in the pixels that draw it, one line each naming the control, the
// text and its contrast: a label's text, a frame's title, a box's text, each heading of a grid,
// and every look of the cells of a grid's rows (their columns, their own text and back colours)
// as the grid paints them on a row chosen and not, with the focus in the window and without. The
// back colours of the cells measured that paint their own are added to `cellGrounds`.
QStringList faintTexts(QWidget* window, double least, QSet<QRgb>* cellGrounds = nullptr);

// Every item of the popups the window's boxes open that stands out from its ground less than
// `least`, as the popup paints it, one line each naming the box, the item and its contrast: the
// menu a right click opens on each text box, with the box given the focus as the click gives it,
// and the list each choice drops; a box that waits for its row's tick box as it will be once
// ticked. Each item at rest, enabled or not, and a menu's first item that can be chosen, chosen.
// A popup is measured once for each look it can take (the kind of its box, and the style sheets
// of the box and of the widgets above it): `looksMeasured` keeps the looks measured so far.
QStringList faintPopupItems(QWidget* window, double least, QSet<QString>& looksMeasured);

// Every entry of the menus of the window's menu bar, each menu and each menu within one shown as
// a click shows it, that stands out from its ground less than `least`, as above.
QStringList faintMenuEntries(QMainWindow* window, double least);

// The contrast of two colours as WCAG 2 measures it: from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& one, const QColor& other);

// The contrast of the grouping panel's caption against what it stands on, as the window draws
// it: the colour the strip above the grid shows most against its darkest or lightest pixel.
// Nothing while the panel shows grouped columns rather than its caption.
std::optional<double> groupingCaptionContrast(const zGridGroup* panel);
