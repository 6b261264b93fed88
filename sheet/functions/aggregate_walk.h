#pragma once

// The walk shared by the functions that fold many values into one: every
// argument in order, arrays, vectors and references expanded, each value
// handed to the function's own step with its source.

#include "sheet/functions/token_access.h"

namespace nyxfuncs {

// Where a value handed to TakeElement came from.
enum class ElementSource { Direct = 0, CellReference = 1, ArrayElement = 2, AreaCell = 3 };

// Walk statuses besides the error codes 1 to 7.
inline constexpr int kWalkTaken = 0;
inline constexpr int kWalkSkipped = -1;
inline constexpr int kWalkDone = -2;

class AggregateWalk {
 public:
  virtual ~AggregateWalk() = default;
  HRESULT Run(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context);

 protected:
  virtual HRESULT Start(IExecTokenVector* arguments, INYX_BookCalcContext* context, int* status);
  virtual HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                              int* status) = 0;
  virtual HRESULT MakeResult(ExecToken** result) = 0;
  virtual HRESULT WalkArgument(const ExecToken* argument, INYX_BookCalcContext* context, int* status);
};

inline bool WalkGoesOn(int status) { return status == kWalkTaken || status == kWalkSkipped; }

}  // namespace nyxfuncs
