// Leaks the leak checker reports inside system libraries that the tests cannot free: fontconfig keeps
// its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
