#pragma once

// The running count, mean and sum of squared deviations shared by the
// dispersion functions and SUBTOTAL, in constant memory.

namespace nyxfuncs {

struct RunningMoments {
  double count = 0.0;
  double mean = 0.0;
  double squares = 0.0;  // the sum of squared deviations from the mean
  void Add(double x);
  // The sample (n − 1) or population (n) variance; false when undefined.
  bool Variance(bool sample, double* value) const;
};

}  // namespace nyxfuncs
