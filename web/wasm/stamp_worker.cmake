# Writes the site's service worker: its cache is named after a hash of every file it caches, so
# any change to the build makes a new cache.
#   cmake -DSITE=dir -DTEMPLATE=service_worker.js.in -P stamp_worker.cmake
set(files index.html page.js starpaw.js starpaw.wasm starpaw.data manifest.webmanifest
          icon-192.png icon-512.png)
set(hashes "")
set(list "'./'")
foreach(f ${files})
  if(NOT EXISTS "${SITE}/${f}")
    message(FATAL_ERROR "stamp_worker: ${SITE}/${f} is missing")
  endif()
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND hashes "${h}")
  string(APPEND list ", '${f}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING "${all}" 0 16 STARPAW_SITE_HASH)
set(STARPAW_SITE_FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
