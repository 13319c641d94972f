// The end of the program for a file or console failure that nothing handles.
#pragma once

// Writes "Runtime error " and the number to standard output (with CR LF) and
// ends the program with that number as exit code.
[[noreturn]] void runtimeError(int code);
