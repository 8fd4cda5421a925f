# The browser build of the game (tools/web.sh): rescue-town.js, .wasm and .data for the
# page web/index.html. Configured by emcmake with the WebAssembly libraries' prefix in
# CMAKE_PREFIX_PATH and the natively built sounds in RT_WEB_SOUND_DIR.
set(RT_WEB_SOUND_DIR "" CACHE PATH "The built sounds (build/<native>/sounds) packed into the page's data")
if(NOT IS_DIRECTORY "${RT_WEB_SOUND_DIR}")
  message(FATAL_ERROR "RT_WEB_SOUND_DIR must name the folder of the built sounds (tools/web.sh makes it)")
endif()
set(RT_WEB_FONT_DIR /usr/share/fonts/opentype/comic-neue CACHE PATH "The game's font folder (fonts-comic-neue)")

# In the page's file system: /assets, /sounds and the font at the path the game looks in.
target_compile_definitions(rt_engine PRIVATE RT_BUILT_SOUND_DIR="/sounds")

# Functions the JavaScript library must carry although no C call names them: the main
# loop's calls into the step, and waking the sound at the first tap.
set(web_library_funcs ${CMAKE_CURRENT_BINARY_DIR}/web_library_funcs.json)
file(WRITE ${web_library_funcs} "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

target_link_options(rescue-town PRIVATE
  -fexceptions -mtail-call
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=4MB
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_funcs}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${RT_WEB_SOUND_DIR}@/sounds"
  "SHELL:--preload-file ${RT_WEB_FONT_DIR}@${RT_WEB_FONT_DIR}")
set_property(TARGET rescue-town APPEND PROPERTY LINK_DEPENDS ${web_library_funcs})
