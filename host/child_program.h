// Starting another program of the product and waiting for it to end.
#pragma once

#include <string>
#include <vector>

class Backend;

// Runs the program file with the arguments in the directory, without any
// shell, and waits until it ends; the screen is left to it meanwhile and
// taken back afterwards. False when it could not be started (errno tells why).
bool run_and_wait(Backend& backend, const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& directory);

// The directory of the running program's own file.
std::string own_directory();
