/* Preloaded into the window programs under LeakSanitizer (the debug tree's
   window tests): dlclose does nothing, so the libraries that SDL and the X
   and audio drivers load and unload at run time stay mapped to the end. A
   leak inside one of them is then reported with that library's name, which
   lsan_suppressions.txt can match; a library already unloaded shows only as
   an unknown module, which no suppression can name. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
