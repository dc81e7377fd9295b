.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
Files of The Lighthouse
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


:h1._group undefined
:p.Group: _group undefined
:p.2 Areas
:sl compact.
:li.   Games
:li.   Utilities
:esl.
:h2.Games
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Games:ehp2.
:i1.Games  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
**** Area&colon. Games
:elines.
:font facename=default.
:dl break=fit tsize=23.
:dt.TETRIS.ZIP   
:dd.Size&colon.   40125  Date&colon. 01/02/92  D/L&colon.  999 Falling blocks.
:edl.

:h2.Utilities
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Utilities:ehp2.
:i1.Utilities  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
**** Area&colon. Utilities
:elines.
:font facename=default.
:dl break=fit tsize=23.
:dt.800NMBRS.ZIP 
:dd.Size&colon.    5073  Date&colon. 05/18/91  D/L&colon.   76 Lookup of 800 numbers by company name.
:dt.ARJ241.EXE   
:dd.Size&colon.  215312  Date&colon. 10/04/93  D/L&colon.  412 ARJ archiver, version 2.41. Shareware; registration 40 dollars.
:edl.


:euserdoc.