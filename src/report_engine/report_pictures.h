// The pictures a layout shows at the size their address gives ("picture:Name@WxH", stretched to
// W by H page pixels; "@withinWxH", as large as fits in that box with its proportions kept), each
// with the pixels it has up to those its place needs to print sharp along each side: a picture
// is embedded in a printout once, never enlarged, and no larger than its place needs, whatever
// size it prints at.
#pragma once

#include <QImage>
#include <QSize>

class QTextDocument;

// The picture for a place of the page (in the page's pixels; empty: the picture at its own size),
// in a form the PDF writer embeds once: with no more pixels than the place needs
// (MDL_Place_Pixels), as a picture stored before may hold many more, and marked with the size it
// prints at, the place itself or, with `within`, the largest size of its proportions the place
// holds.
QImage MDL_Placed_Picture(const QImage& picture, const QSize& place, bool within);

// Each picture of the document (after setHtml) marked by MDL_Placed_Picture drawn at the size it
// is marked with: as an image without a width or height of its own, and as the background of a
// frame, table or cell. Qt draws an image at its pixel size, and a background one pixel to a
// dot on paper whatever its pixel ratio.
void MDL_Size_Placed_Pictures(QTextDocument& document);
