/*
 * Works out the four answers on 16-bit operands, which are widened to int first, so 300 times 200
 * gives 60000.
 */
#include "operations/operations.h"

namespace operations {

std::int32_t sum(std::int16_t top, std::int16_t bottom) { return top + bottom; }

std::int32_t difference(std::int16_t top, std::int16_t bottom) { return top - bottom; }

std::int32_t product(std::int16_t top, std::int16_t bottom) { return top * bottom; }

std::int32_t quotient(std::int16_t dividend, std::int16_t divisor) { return divisor ? dividend / divisor : 0; }

}  // namespace operations
