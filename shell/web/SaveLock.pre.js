// One page at a time plays on the save: the page's claim (a Web Lock) is settled before anything reads or
// writes the page's storage, and a page that does not hold it leaves the storage as it is.
Module.ostrenaSaveClaim = Module.ostrenaClaimSave ? Module.ostrenaClaimSave() : Promise.resolve(true);
Module.ostrenaOwnsSave = false;
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(() => {
  addRunDependency("ostrena-save-claim");
  Module.ostrenaSaveClaim.then((owned) => {
    Module.ostrenaOwnsSave = owned;
    removeRunDependency("ostrena-save-claim");
  });
});
