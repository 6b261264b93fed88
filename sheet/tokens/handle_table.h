#pragma once

// Load and unload work of the module's handle set.

namespace nyxalgo {

void createHandleTable();
// Empties and destroys the set; records still registered are neither freed
// nor closed.
void destroyHandleTable();

}  // namespace nyxalgo
