// Loads the office module given as the first argument, runs the steps named
// after it and unloads the module again, so that its load and unload steps
// run in a process of their own. Each step prints its result as eight hex
// digits on a line of its own:
//   initialize  calls _qmx_Initialize
//   terminate   calls _qmx_Terminate
// Exit status: 0 done, 2 the module did not load, 3 an export or a step is
// unknown.

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace {

// A program links the foundation, the XML library and the platform libraries
// for its whole life. The libraries that the module brought in are kept
// loaded the same way, so that unloading unloads the office module alone.
void keepDependenciesLoaded(void* module) {
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return;
  for (link_map* dependency = map->l_next; dependency != nullptr; dependency = dependency->l_next) {
    if (void* kept = dlopen(dependency->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(kept);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 3;
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  keepDependenciesLoaded(module);
  using Entry = int (*)();
  for (int i = 2; i < argc; ++i) {
    const char* name = std::strcmp(argv[i], "initialize") == 0  ? "_qmx_Initialize"
                       : std::strcmp(argv[i], "terminate") == 0 ? "_qmx_Terminate"
                                                                : nullptr;
    auto entry = name != nullptr ? reinterpret_cast<Entry>(dlsym(module, name)) : nullptr;
    if (entry == nullptr) return 3;
    std::printf("%08x\n", static_cast<unsigned>(entry()));
  }
  std::fflush(stdout);
  return dlclose(module) == 0 ? 0 : 3;
}
