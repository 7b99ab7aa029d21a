#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lf {

struct CommandLine;

// `store dump` prints every key of the save store as one JSON object (integers
// as numbers, texts as strings, keys in order); `store get KEY` prints one
// value the same way. The store is opened for reading only: the command never
// creates, changes or moves the file. Exit status 0; 1 when the key is absent
// or the store cannot be read; 2 for bad arguments.
int RunStoreCommand(const CommandLine& cl, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace lf
