.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  Dockside
:h1.Dockside
:p.
:lines align=left.
:font facename=Courier size=10x10.
        Dockside BBS - catalog of files as of 09/09/92

 Call 555-0199, 300 to 2400 bps, 24 hours.
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Programs
:p.Group: Programs
:p.2 Areas
:sl compact.
:li.   01 - Utilities
:li.   02 - Games
:esl.
:h2.01 - Utilities
:p.
:hp2. Group&colon. Programs,  Name&colon. 01 - Utilities:ehp2.
:i1.01 - Utilities  {Programs}
:lines align=left.
:font facename=Courier size=10x10.
*** DOCKSIDE BBS ***   Directory 01 - Utilities

File Name     Size  Date      Description
------------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.UTIL1.ZIP     1234  01-01-92 
:dd.A utility that does many things at once and a few more
:dt.UTIL2.ZIP     2345  01-02-92 
:dd.Another utility
:edl.

:h2.02 - Games
:p.
:hp2. Group&colon. Programs,  Name&colon. 02 - Games:ehp2.
:i1.02 - Games  {Programs}
:lines align=left.
:font facename=Courier size=10x10.
*** DOCKSIDE BBS ***   Directory 02 - Games

File Name     Size  Date      Description
------------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.PACMAN.ZIP    3456  01-03-92 
:dd.Eat the dots and run from the ghosts&colon. a classic
:dt.TETRIS.ZIP    4567  01-04-92 
:dd.Falling blocks
:dt.                              a line after an empty one
:dd.
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   03 - Texts
:esl.
:h2.03 - Texts
:p.
:hp2. Group&colon. _group undefined,  Name&colon. 03 - Texts:ehp2.
:i1.03 - Texts  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
*** DOCKSIDE BBS ***   Directory 03 - Texts

File Name     Size  Date      Description
------------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.README.TXT     567  01-05-92 
:dd.Read me first (a row of form feeds)
:edl.


:euserdoc.