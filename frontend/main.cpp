// demo800 / demo640 on the host: the demo program on the emulated PC.
#include "frontend/frontend.h"
#include "gui/demo/demo.h"

int main(int argc, char** argv) {
  const frontend::Program program = {FRONTEND_PROGRAM_NAME, DemoMain, DemoScreenWidth,
                                     DemoScreenHeight};
  return frontend::FrontendMain(argc, argv, program);
}
