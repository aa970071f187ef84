/*
 * Maps driver status numbers to fixed literal texts; a number without a case gives null, so
 * callers must test the result before printing it.
 */
#include "driver/string_table.h"

namespace vexdrv::detail {

const char* status_text(int status) {
  switch (status) {
    case 0: return "no error";
    case 1: return "wrong parameter";
    case 2: return "file error";
    case 3: return "function not supported yet";
    case 101: return "communications error";
    case 102: return "no fifo";
    case 201: return "array overflow";
    default: return nullptr;
  }
}

}  // namespace vexdrv::detail
