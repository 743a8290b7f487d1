// The imports of the browser front-end (web/web_frontend.cpp). Each hands
// over to the page's side, Module.svgawinPage (web/page/svgawin.js), which
// owns the canvas, the timers, the audio and the page's state.
mergeInto(LibraryManager.library, {
  // Parks the program until `milliseconds` pass or the page has input for
  // it (ASYNCIFY unwinds the program's stack meanwhile).
  svgawin_wait__deps: ['$Asyncify'],
  svgawin_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['svgawinPage'].wait(milliseconds, wakeUp);
    });
  },
  svgawin_paced: function() {
    return Module['svgawinPage'].paced ? 1 : 0;
  },
  // width x height RGBA pixels at `rgba` in the program's memory.
  svgawin_present: function(rgba, width, height) {
    Module['svgawinPage'].present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  svgawin_tone: function(frequency, tenthsOfTick) {
    Module['svgawinPage'].tone(frequency, tenthsOfTick);
  },
  svgawin_paused: function() {
    Module['svgawinPage'].paused();
  },
  svgawin_ended: function(status) {
    Module['svgawinPage'].ended(status);
  },
});
