// The player's data folder (/data) lives in the browser's IndexedDB: it is read in before the
// game starts and written back after each durable commit of the store. One write runs at a
// time; commits that come meanwhile are written together when it ends.
if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('isopaint-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('isopaint: the saved data could not be read: ' + error);
    removeRunDependency('isopaint-data');
  });
});
Module.isopaintPersist = (function () {
  var writing = false;
  var again = false;
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('isopaint: the data could not be saved in the browser: ' + error);
      writing = false;
      if (again) {
        again = false;
        write();
      }
    });
  }
  return function () {
    if (writing) again = true;
    else write();
  };
})();
