#include "float_alignment.h"

namespace textengine {

LONG HorizontalFloatPosition(const FloatGeometry& g, LONG alignment, LONG reference, LONG offset, LONG w) {
  const LONG W = g.pageWidth, L = g.leftMargin, T = g.textWidth, X = g.pageX;
  const bool even = g.pageNumber % 2 == 0;
  const LONG leftRule = w < L - X ? L - w : 0;
  const LONG rightRule = w < W - T - L ? T + L : W - w;
  if (reference == 0) {
    switch (alignment) {
      case 1: return L;
      case 2: return L + (T - w) / 2;
      case 3: return T + L - w;
      case 4: return even ? T + L - w : L;
      case 5: return even ? L : T + L - w;
      case 6: return offset + L;
      default: return 0;
    }
  }
  if (reference == 1) {
    switch (alignment) {
      case 1: return leftRule;
      case 2: return (W - w) / 2;
      case 3: return rightRule;
      case 4: return even ? rightRule : leftRule;
      case 5: return even ? leftRule : rightRule;
      case 6: return offset;
      default: return 0;
    }
  }
  return 0;
}

LONG VerticalFloatPosition(const FloatGeometry& g, LONG alignment, LONG reference, LONG offset, LONG h) {
  const LONG H = g.pageHeight, M = g.topMargin, V = g.textHeight;
  const bool even = g.pageNumber % 2 == 0;
  if (reference == 0) {
    switch (alignment) {
      case 1: return M;
      case 2: return M + (V - h) / 2;
      case 3: return V + M - h;
      case 4: return even ? V + M - h : M;
      case 5: return even ? M : V + M - h;
      case 6: return offset + M;
      default: return 0;
    }
  }
  if (reference == 1) {
    switch (alignment) {
      case 1: return 0;
      case 2: return (H - h) / 2;
      case 3: return H - h;
      case 4: return even ? H - h - kPageEdgeDistance : kPageEdgeDistance;
      case 5: return even ? kPageEdgeDistance : H - h - kPageEdgeDistance;
      case 6: return offset;
      default: return 0;
    }
  }
  return 0;
}

}  // namespace textengine
