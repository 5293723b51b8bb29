#pragma once

#include <fstream>
#include <malloc.h>
#include <string>

namespace quill::bench
{

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in bytes; 0 when missing.
inline double StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) * 1024.0;
    return 0;
}

// What this process holds now, with the heap's free pages handed back first.
inline double Resident()
{
    malloc_trim(0);
    return StatusBytes("VmRSS:");
}

// Sets the high-water mark (VmHWM) back to what is resident now.
inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace quill::bench
