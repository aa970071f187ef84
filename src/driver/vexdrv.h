#pragma once
// The interface of libvexdrv.so: the nineteen driver functions (C++ linkage, bound by ordinal through
// vexdrv_ordinal), the ordinal table and the hook through which the library shows its message boxes.
#include <cstdint>

#define VEXDRV_CALL
#ifdef VEXDRV_BUILDING
#define VEXDRV_API __attribute__((visibility("default")))
#else
#define VEXDRV_API
#endif

using vexdrv_handle = std::int16_t;
using vexdrv_status = std::int16_t;

// Message-box styles and answers, with the values of the Windows message-box API.
enum : unsigned int {
  VEXDRV_MB_OK = 0x0,
  VEXDRV_MB_RETRYCANCEL = 0x5,
  VEXDRV_MB_ICONERROR = 0x10,
  VEXDRV_MB_ICONWARNING = 0x30,
  VEXDRV_MB_TYPEMASK = 0xF,
};
enum : int { VEXDRV_IDOK = 1, VEXDRV_IDCANCEL = 2, VEXDRV_IDRETRY = 4 };

extern "C" {
/// Shows a modal message box and returns the button pressed (VEXDRV_IDOK, VEXDRV_IDCANCEL, VEXDRV_IDRETRY).
typedef int (*vexdrv_message_handler)(const char* text, const char* caption, unsigned int style);
typedef void (*vexdrv_function)(void);

/// Installs the host's message boxes; null restores the default (standard error, answers OK or Cancel
/// without blocking). Returns the handler that was installed before.
VEXDRV_API vexdrv_message_handler vexdrv_set_message_handler(vexdrv_message_handler handler);
/// The function of ordinal n (1 to 19); null for any other n. Cast it to the matching type below.
VEXDRV_API vexdrv_function vexdrv_ordinal(int n);
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_Close(vexdrv_handle handle);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_Compression(vexdrv_handle handle, std::int32_t factor);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_GetData(vexdrv_handle handle, double* values);
VEXDRV_API std::int16_t VEXDRV_CALL QVA_GetNumberOfPixels(vexdrv_handle handle);
VEXDRV_API const char* VEXDRV_CALL QVA_GetSerialNumber(vexdrv_handle handle);
VEXDRV_API std::int32_t VEXDRV_CALL QVA_GetSinglePixel(vexdrv_handle handle, std::int32_t pixel, bool measure);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_GetWavelengths(vexdrv_handle handle, double* wavelengths);
VEXDRV_API vexdrv_handle VEXDRV_CALL QVA_Init(std::int16_t detector, std::int16_t controller, const char* port,
                                              std::int16_t channel, std::int16_t pixels,
                                              std::int16_t integration_time, std::int16_t averaging,
                                              std::int16_t auto_integration);
VEXDRV_API vexdrv_handle VEXDRV_CALL QVA_Init();
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_LoadParameters(vexdrv_handle handle, const char* file, std::int16_t section);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_LoadParametersEPROM(vexdrv_handle handle);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_Measurement(vexdrv_handle handle, double* values, std::int32_t type);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SaveParameters(vexdrv_handle handle, const char* file, std::int32_t section);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetAutoIntegration(vexdrv_handle handle, std::int32_t flag);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetAveraging(vexdrv_handle handle, std::int32_t count);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetBaudrate(vexdrv_handle handle, std::uint32_t baud);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetIntegrationTime(vexdrv_handle handle, std::int32_t milliseconds);
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetStartpixel(vexdrv_handle handle, std::int32_t pixel);
VEXDRV_API std::int32_t VEXDRV_CALL QVA_ShowLastError();

// The function types of the ordinal table, in ordinal order.
namespace vexdrv_types {
using close_fn = vexdrv_status (*)(vexdrv_handle);
using compression_fn = vexdrv_status (*)(vexdrv_handle, std::int32_t);
using get_data_fn = vexdrv_status (*)(vexdrv_handle, double*);
using get_number_of_pixels_fn = std::int16_t (*)(vexdrv_handle);
using get_serial_number_fn = const char* (*)(vexdrv_handle);
using get_single_pixel_fn = std::int32_t (*)(vexdrv_handle, std::int32_t, bool);
using get_wavelengths_fn = vexdrv_status (*)(vexdrv_handle, double*);
using init_fn = vexdrv_handle (*)(std::int16_t, std::int16_t, const char*, std::int16_t, std::int16_t, std::int16_t,
                                  std::int16_t, std::int16_t);
using init_default_fn = vexdrv_handle (*)();
using load_parameters_fn = vexdrv_status (*)(vexdrv_handle, const char*, std::int16_t);
using load_parameters_eprom_fn = vexdrv_status (*)(vexdrv_handle);
using measurement_fn = vexdrv_status (*)(vexdrv_handle, double*, std::int32_t);
using save_parameters_fn = vexdrv_status (*)(vexdrv_handle, const char*, std::int32_t);
using set_auto_integration_fn = vexdrv_status (*)(vexdrv_handle, std::int32_t);
using set_averaging_fn = vexdrv_status (*)(vexdrv_handle, std::int32_t);
using set_baudrate_fn = vexdrv_status (*)(vexdrv_handle, std::uint32_t);
using set_integration_time_fn = vexdrv_status (*)(vexdrv_handle, std::int32_t);
using set_startpixel_fn = vexdrv_status (*)(vexdrv_handle, std::int32_t);
using show_last_error_fn = std::int32_t (*)();
}  // namespace vexdrv_types
