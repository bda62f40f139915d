#pragma once

class QImage;

// Blurs an 8-bit alpha image in place: three box blurs of the radius along the rows and the
// columns, zero beyond the edges, each pixel the truncated mean of its box.
void BlurAlpha(QImage& alpha, int radius);
