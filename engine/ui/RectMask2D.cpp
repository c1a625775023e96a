/*
 * Enters each new mask in its object's RectTransform parts during construction.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectMask2D::RectMask2D() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::rectMask);
}

}  // namespace engine
