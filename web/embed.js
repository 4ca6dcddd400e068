// The #embed view, for an iframe in a course page: the four controls and the
// results only (embed.css). Read before the page takes its case from the
// address, which is then left holding the case alone: index.html#embed opens
// the example, index.html#embed&dados=… the case of a link.
"use strict";

(function () {
  const marker = /^#embed(&|$)/.exec(location.hash);
  if (!marker) return;
  document.documentElement.classList.add("embed");
  const rest = location.hash.slice(marker[0].length);
  const address = rest ? `#${rest}` : location.pathname + location.search;
  try {
    history.replaceState(null, "", address);
  } catch {
    location.replace(rest ? `#${rest}` : "#"); // a browser that refuses it on file://
  }
})();
