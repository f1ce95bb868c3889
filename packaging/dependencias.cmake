# Read by cpack while it packages (CPACK_PROJECT_CONFIG_FILE, through the
# build folder's packaging/dependencias.cmake, which names the executables):
# the packages of the libraries the executables link, as dpkg-shlibdeps
# names them, go before the dependencies named by hand.
if(CPACK_GENERATOR STREQUAL "DEB")
  # dpkg-shlibdeps wants to run beside a debian/control file.
  file(MAKE_DIRECTORY "${SUFRAGIA_CARPETA_DEPENDENCIAS}/debian")
  file(WRITE "${SUFRAGIA_CARPETA_DEPENDENCIAS}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${SUFRAGIA_EJECUTABLES}
                  WORKING_DIRECTORY "${SUFRAGIA_CARPETA_DEPENDENCIAS}"
                  OUTPUT_VARIABLE salida_shlibdeps ERROR_VARIABLE errores_shlibdeps
                  RESULT_VARIABLE estado_shlibdeps OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT estado_shlibdeps EQUAL 0 OR NOT salida_shlibdeps MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps ${SUFRAGIA_EJECUTABLES}: ${errores_shlibdeps}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" dependencias_bibliotecas "${salida_shlibdeps}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${dependencias_bibliotecas}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
