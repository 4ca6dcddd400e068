// Served over http(s), the page can be installed and used offline: the
// manifest names it and its icons, the service worker keeps its files. Opened
// from file:// it needs neither, and the browser would refuse both.
"use strict";

(function () {
  if (location.protocol !== "https:" && location.protocol !== "http:") return;
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js");
})();
