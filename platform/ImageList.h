#pragma once
// TImageList: pictures of one size for tool bars and menus, kept with their
// transparency.
#include "platform/Color.h"

#include <QtCore/QList>
#include <QtGui/QImage>

class TImageList {
public:
    TImageList(int width, int height) : W(width), H(height) {}

    int Width() const { return W; }
    int Height() const { return H; }
    int Count() const { return int(Images.size()); }
    // The picture at the list's size (ARGB32), transparent where it had no
    // pixels.
    const QImage& Image(int index) const { return Images.at(index); }

    // Both take the picture's top-left part of the list's size and return
    // its index; AddMasked makes every pixel of maskColor transparent.
    int Add(const QImage& image);
    int AddMasked(const QImage& image, TColor maskColor);

private:
    int W;
    int H;
    QList<QImage> Images;
};
