/*
 * Fills a rectangle with one colour; the setters first give a quad without extent a size, since
 * scaling zero would leave zero.
 */
#include "platform/display/Quad.h"

#include "platform/display/render/Painter.h"

namespace display {

void Quad::setWidth(double width) {
    if (size_.x == 0 && width > 0) size_.x = width;
    DisplayObject::setWidth(width);
}

void Quad::setHeight(double height) {
    if (size_.y == 0 && height > 0) size_.y = height;
    DisplayObject::setHeight(height);
}

void Quad::paint(Painter& painter) {
    painter.fill(localBounds(), color_);
}

}  // namespace display
